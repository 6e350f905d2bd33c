object BarsForm3: TBarsForm3
  Left = 0
  Top = 0
  BorderIcons = [biSystemMenu, biMinimize]
  BorderStyle = bsSingle
  Caption = 'Bar Graph Display 3'
  ClientHeight = 360
  ClientWidth = 340
  Color = clNavy
  Position = poDesktopCenter
  Visible = False
  OnShow = FormShow
  object BarDisplayPnl: TPanel
    Left = 5
    Top = 5
    Width = 330
    Height = 275
    Color = clSilver
    object SignalLabel1: TLabel
      Left = 8
      Top = 4
      Width = 65
      Height = 13
      Caption = 'Signal (uv)'
      Font.Color = clBlue
    end
    object Signal1Memo: TMemo
      Left = 8
      Top = 20
      Width = 65
      Height = 22
      Color = clBlack
      Font.Color = clLime
      Lines.Strings = (
        '10')
      ReadOnly = True
    end
    object SignalBar1: TCGauge
      Left = 8
      Top = 48
      Width = 65
      Height = 220
      Kind = gkVerticalBar
      ShowText = False
      Progress = 10
    end
    object SignalLabel2: TLabel
      Left = 88
      Top = 4
      Width = 65
      Height = 13
      Caption = ' Signal (uv)'
      Font.Color = clBlue
    end
    object Signal2Memo: TMemo
      Left = 88
      Top = 20
      Width = 65
      Height = 22
      Color = clBlack
      Font.Color = clLime
      Lines.Strings = (
        '10')
      ReadOnly = True
    end
    object SignalBar2: TCGauge
      Left = 88
      Top = 48
      Width = 65
      Height = 220
      Kind = gkVerticalBar
      ShowText = False
      Progress = 10
    end
    object SignalLabel3: TLabel
      Left = 168
      Top = 4
      Width = 65
      Height = 13
      Caption = 'Signal (uv)'
      Font.Color = clBlue
    end
    object Signal3Memo: TMemo
      Left = 168
      Top = 20
      Width = 65
      Height = 22
      Color = clBlack
      Font.Color = clLime
      Lines.Strings = (
        '10')
      ReadOnly = True
    end
    object SignalBar3: TCGauge
      Left = 168
      Top = 48
      Width = 65
      Height = 220
      Kind = gkVerticalBar
      ShowText = False
      Progress = 10
    end
    object SignalLabel4: TLabel
      Left = 248
      Top = 4
      Width = 65
      Height = 13
      Caption = ' Signal (uv)'
      Font.Color = clBlue
    end
    object Signal4Memo: TMemo
      Left = 248
      Top = 20
      Width = 65
      Height = 22
      Color = clBlack
      Font.Color = clLime
      Lines.Strings = (
        '10')
      ReadOnly = True
    end
    object SignalBar4: TCGauge
      Left = 248
      Top = 48
      Width = 65
      Height = 220
      Kind = gkVerticalBar
      ShowText = False
      Progress = 10
    end
  end
  object BarGainPnl: TPanel
    Left = 5
    Top = 285
    Width = 330
    Height = 70
    Color = clSilver
    object GainLabel1: TLabel
      Left = 8
      Top = 6
      Width = 65
      Height = 13
      Caption = 'Gain (dB)'
      Font.Color = clBlue
    end
    object Gain1Memo: TMemo
      Left = 8
      Top = 24
      Width = 45
      Height = 22
      Color = clBlack
      Font.Color = clLime
      Lines.Strings = (
        '1')
      ReadOnly = True
    end
    object Signal1ScaleUpDn: TUpDown
      Left = 53
      Top = 24
      Width = 16
      Height = 22
      Min = -100
      Max = 100
      Position = 1
      OnClick = Signal1ScaleUpDnClick
    end
    object GainLabel2: TLabel
      Left = 88
      Top = 6
      Width = 65
      Height = 13
      Caption = 'Gain (dB)'
      Font.Color = clBlue
    end
    object Gain2Memo: TMemo
      Left = 88
      Top = 24
      Width = 45
      Height = 22
      Color = clBlack
      Font.Color = clLime
      Lines.Strings = (
        '1')
      ReadOnly = True
    end
    object Signal2ScaleUpDn: TUpDown
      Left = 133
      Top = 24
      Width = 16
      Height = 22
      Min = -100
      Max = 100
      Position = 1
      OnClick = Signal2ScaleUpDnClick
    end
    object GainLabel3: TLabel
      Left = 168
      Top = 6
      Width = 65
      Height = 13
      Caption = 'Gain (dB)'
      Font.Color = clBlue
    end
    object Gain3Memo: TMemo
      Left = 168
      Top = 24
      Width = 45
      Height = 22
      Color = clBlack
      Font.Color = clLime
      Lines.Strings = (
        '1')
      ReadOnly = True
    end
    object Signal3ScaleUpDn: TUpDown
      Left = 213
      Top = 24
      Width = 16
      Height = 22
      Min = -100
      Max = 100
      Position = 1
      OnClick = Signal3ScaleUpDnClick
    end
    object GainLabel4: TLabel
      Left = 248
      Top = 6
      Width = 65
      Height = 13
      Caption = 'Gain (dB)'
      Font.Color = clBlue
    end
    object Gain4Memo: TMemo
      Left = 248
      Top = 24
      Width = 45
      Height = 22
      Color = clBlack
      Font.Color = clLime
      Lines.Strings = (
        '1')
      ReadOnly = True
    end
    object Signal4ScaleUpDn: TUpDown
      Left = 293
      Top = 24
      Width = 16
      Height = 22
      Min = -100
      Max = 100
      Position = 1
      OnClick = Signal4ScaleUpDnClick
    end
  end
end

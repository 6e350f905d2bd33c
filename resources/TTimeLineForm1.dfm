object TimeLineForm1: TTimeLineForm1
  Left = 0
  Top = 0
  BorderStyle = bsSizeable
  Caption = 'Scope 1'
  ClientHeight = 434
  ClientWidth = 740
  Color = clBtnFace
  Menu = MainMenu1
  Position = poDesktopCenter
  Visible = False
  OnCreate = FormCreate
  OnDestroy = FormDestroy
  OnResize = FormResize
  OnShow = FormShow
  object TimeControlPanel: TPanel
    Left = 0
    Top = 352
    Width = 740
    Height = 82
    Align = alBottom
    Color = clSilver
    object TimeScalLabel: TLabel
      Left = 620
      Top = 8
      Width = 100
      Height = 16
      Caption = '1 sec/div'
      Font.Color = clRed
      Font.Height = -13
      Font.Style = [fsBold]
    end
    object GainLabel: TLabel
      Left = 260
      Top = 14
      Width = 50
      Height = 13
      Caption = 'Gain(dB)'
    end
    object OffsetLabel: TLabel
      Left = 340
      Top = 14
      Width = 50
      Height = 13
      Caption = 'Offset'
    end
    object TimeScaleLabel: TLabel
      Left = 420
      Top = 14
      Width = 60
      Height = 13
      Caption = 'Time Scale'
    end
    object TimeStartBtn: TButton
      Left = 8
      Top = 10
      Width = 75
      Height = 25
      Caption = 'START'
      OnClick = TimeStartBtnClick
    end
    object TimeStopBtn: TButton
      Left = 8
      Top = 44
      Width = 75
      Height = 25
      Caption = 'STOP'
      OnClick = TimeStopBtnClick
    end
    object GroupBox1: TGroupBox
      Left = 96
      Top = 4
      Width = 150
      Height = 70
      Caption = 'Channel'
      object ChannelSelectMemo: TMemo
        Left = 10
        Top = 20
        Width = 30
        Height = 22
        Lines.Strings = (
          '1')
        ReadOnly = True
      end
      object ChannelSelect: TUpDown
        Left = 40
        Top = 20
        Width = 16
        Height = 22
        Min = 1
        Max = 8
        Position = 1
        OnClick = ChannelSelectClick
      end
      object ChanEnableCheck: TCheckBox
        Left = 70
        Top = 22
        Width = 70
        Height = 17
        Caption = 'Enable'
        OnClick = ChanEnableCheckClick
      end
    end
    object GainMemo: TMemo
      Left = 260
      Top = 32
      Width = 45
      Height = 22
      Color = clBlack
      Font.Color = clLime
      Lines.Strings = (
        '1')
      ReadOnly = True
    end
    object GainUpDn: TUpDown
      Left = 305
      Top = 32
      Width = 16
      Height = 22
      Min = -100
      Max = 100
      Position = 1
      OnClick = GainUpDnClick
    end
    object OffsetMemo: TMemo
      Left = 340
      Top = 32
      Width = 45
      Height = 22
      Color = clBlack
      Font.Color = clLime
      Lines.Strings = (
        '1')
      ReadOnly = True
    end
    object OffsetUpDn: TUpDown
      Left = 385
      Top = 32
      Width = 16
      Height = 22
      Min = 1
      Max = 40
      Position = 1
      OnClick = OffsetUpDnClick
    end
    object TimeScaleMemo: TMemo
      Left = 420
      Top = 32
      Width = 45
      Height = 22
      Color = clBlack
      Font.Color = clLime
      Lines.Strings = (
        '1')
      ReadOnly = True
    end
    object TimeScaleUpDn: TUpDown
      Left = 465
      Top = 32
      Width = 16
      Height = 22
      Min = 1
      Max = 5
      Position = 1
      OnClick = TimeScaleUpDnClick
    end
  end
  object TimeBasePanel: TPanel
    Left = 0
    Top = 0
    Width = 740
    Height = 352
    Align = alClient
    BevelOuter = bvNone
    Color = clWhite
    OnResize = TimeBasePanelResize
    object SpectrumBox3: TPaintBox
      Left = 0
      Top = 0
      Width = 740
      Height = 352
      Align = alClient
      OnPaint = SpectrumBox3Paint
    end
  end
  object MainMenu1: TMainMenu
    object File1: TMenuItem
      Caption = 'File'
      object CopytoClipboard1: TMenuItem
        Caption = 'Copy Bitmap to Clipboard'
        OnClick = CopytoClipboard1Click
      end
      object SavetoFile1: TMenuItem
        Caption = 'Save Bitmap to File'
        OnClick = SavetoFile1Click
      end
      object N1: TMenuItem
        Caption = '-'
      end
      object CopyFormtoClipboard1: TMenuItem
        Caption = 'Copy Form to Clipboard'
        OnClick = CopyFormtoClipboard1Click
      end
      object SaveFormtoClipboard1: TMenuItem
        Caption = 'Save Form to File'
        OnClick = SaveFormtoClipboard1Click
      end
      object N2: TMenuItem
        Caption = '-'
      end
      object Exit1: TMenuItem
        Caption = 'Exit'
        OnClick = Exit1Click
      end
    end
  end
  object SaveTimelineDialog: TSaveDialog
    DefaultExt = '.bmp'
    Filter = 'Windows Bitmap Files|*.bmp'
  end
end

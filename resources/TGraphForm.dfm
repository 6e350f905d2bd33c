object GraphForm: TGraphForm
  Left = 0
  Top = 0
  BorderStyle = bsSizeable
  Caption = 'Chart'
  Height = 500
  Width = 800
  Color = clBtnFace
  Menu = MainMenu1
  Position = poDesktopCenter
  Visible = False
  OnClose = FormClose
  OnResize = FormResize
  OnShow = FormShow
  object GraphControlPanel: TPanel
    Left = 0
    Top = 385
    Width = 792
    Height = 81
    Align = alBottom
    Color = clSilver
    object GStartBtn: TBitBtn
      Left = 8
      Top = 10
      Width = 75
      Height = 25
      Caption = 'START'
      Font.Color = clBlue
      OnClick = GStartBtnClick
    end
    object GStopBtn: TBitBtn
      Left = 8
      Top = 44
      Width = 75
      Height = 25
      Caption = 'STOP'
      Font.Color = clRed
      OnClick = GStopBtnClick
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
    object GroupBox4: TGroupBox
      Left = 256
      Top = 4
      Width = 90
      Height = 70
      Caption = 'Gain'
      object GainMemo: TMemo
        Left = 10
        Top = 20
        Width = 40
        Height = 22
        Lines.Strings = (
          '1')
        ReadOnly = True
      end
      object GainUpDn: TUpDown
        Left = 50
        Top = 20
        Width = 16
        Height = 22
        Min = 1
        Max = 8
        Position = 1
        OnClick = GainUpDnClick
      end
    end
    object GroupBox2: TGroupBox
      Left = 356
      Top = 4
      Width = 150
      Height = 70
      Caption = 'Time Scale'
      object TimeIncrMemo: TMemo
        Left = 10
        Top = 20
        Width = 100
        Height = 22
        Lines.Strings = (
          '1 Sec/Div.')
        ReadOnly = True
      end
      object TimeSelect: TUpDown
        Left = 110
        Top = 20
        Width = 16
        Height = 22
        Min = 1
        Max = 11
        Position = 5
        OnClick = TimeSelectClick
      end
    end
    object GroupBox3: TGroupBox
      Left = 516
      Top = 4
      Width = 100
      Height = 70
      Caption = 'Chart'
      object ClearBtn: TBitBtn
        Left = 12
        Top = 24
        Width = 75
        Height = 25
        Caption = 'CLEAR'
        OnClick = ClearBtnClick
      end
    end
  end
  object GraphImagePanel: TPanel
    Left = 50
    Top = 10
    Width = 720
    Height = 309
    BevelOuter = bvNone
    Color = clWhite
    OnResize = GraphImagePanelResize
    object ChartBox: TPaintBox
      Left = 0
      Top = 0
      Width = 720
      Height = 309
      Align = alClient
      OnPaint = ChartBoxPaint
    end
  end
  object Vert1: TLabel
    Left = 4
    Top = 56
    Width = 44
    Height = 13
    Caption = '40 uv'
  end
  object Vert2: TLabel
    Left = 4
    Top = 114
    Width = 44
    Height = 13
    Caption = '30 uv'
  end
  object Vert3: TLabel
    Left = 4
    Top = 172
    Width = 44
    Height = 13
    Caption = '20 uv'
  end
  object Vert4: TLabel
    Left = 4
    Top = 230
    Width = 44
    Height = 13
    Caption = '10 uv'
  end
  object Horz1: TLabel
    Left = 106
    Top = 353
    Width = 32
    Height = 13
    Caption = '1:00'
  end
  object Horz2: TLabel
    Left = 178
    Top = 353
    Width = 32
    Height = 13
    Caption = '2:00'
  end
  object Horz3: TLabel
    Left = 250
    Top = 353
    Width = 32
    Height = 13
    Caption = '3:00'
  end
  object Horz4: TLabel
    Left = 322
    Top = 353
    Width = 32
    Height = 13
    Caption = '4:00'
  end
  object Horz5: TLabel
    Left = 394
    Top = 353
    Width = 32
    Height = 13
    Caption = '5:00'
  end
  object Horz6: TLabel
    Left = 466
    Top = 353
    Width = 32
    Height = 13
    Caption = '6:00'
  end
  object Horz7: TLabel
    Left = 538
    Top = 353
    Width = 32
    Height = 13
    Caption = '7:00'
  end
  object Horz8: TLabel
    Left = 610
    Top = 353
    Width = 32
    Height = 13
    Caption = '8:00'
  end
  object Horz9: TLabel
    Left = 682
    Top = 353
    Width = 32
    Height = 13
    Caption = '9:00'
  end
  object Horz10: TLabel
    Left = 754
    Top = 353
    Width = 32
    Height = 13
    Caption = '10:00'
    Visible = False
  end
  object MainMenu1: TMainMenu
    object File1: TMenuItem
      Caption = 'File'
      object CopyBitmap1: TMenuItem
        Caption = 'Copy Bitmap to Clipboard'
        OnClick = CopyBitmap1Click
      end
      object BitmaptoFile1: TMenuItem
        Caption = 'Copy Bitmap to File'
        OnClick = BitmaptoFile1Click
      end
      object N1: TMenuItem
        Caption = '-'
      end
      object CopytoClipboard1: TMenuItem
        Caption = 'Copy Form to Clipboard'
        OnClick = CopytoClipboard1Click
      end
      object CopytoFile1: TMenuItem
        Caption = 'Copy Form to File'
        OnClick = CopytoFile1Click
      end
    end
  end
  object SaveGraphicsDialog: TSaveDialog
    DefaultExt = 'BMP'
    Filter = 'Window BMP Bitmap|*.bmp'
  end
end

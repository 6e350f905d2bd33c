object SuppressForm: TSuppressForm
  Left = 0
  Top = 0
  BorderIcons = [biSystemMenu, biMinimize]
  BorderStyle = bsSingle
  Caption = 'Suppress'
  ClientHeight = 336
  ClientWidth = 354
  Color = clSilver
  Position = poDesktopCenter
  Visible = False
  OnShow = FormShow
  object SuppressAveragingGroup: TGroupBox
    Left = 8
    Top = 8
    Width = 196
    Height = 120
    Caption = 'Suppress Averaging'
    object SupprsBandLabel: TLabel
      Left = 8
      Top = 24
      Caption = 'Band'
    end
    object SupprsIntervalMemo: TMemo
      Left = 96
      Top = 20
      Width = 73
      Height = 24
      Alignment = taCenter
      Color = clBlack
      Font.Color = clLime
      ReadOnly = True
      WantReturns = False
      WordWrap = False
    end
    object SupprsInterval_UpDn: TUpDown
      Left = 170
      Top = 20
      Width = 17
      Height = 24
      Min = 1
      Max = 2
      Position = 2
      Increment = 1
      Wrap = False
      OnClick = SupprsInterval_UpDnClick
    end
    object SupprsGainLabel: TLabel
      Left = 8
      Top = 56
      Caption = 'Gain'
    end
    object SupprsGainMemo: TMemo
      Left = 96
      Top = 52
      Width = 73
      Height = 24
      Alignment = taCenter
      Color = clBlack
      Font.Color = clLime
      ReadOnly = True
      WantReturns = False
      WordWrap = False
    end
    object SupprsGainUpDn: TUpDown
      Left = 170
      Top = 52
      Width = 17
      Height = 24
      Min = 1
      Max = 100
      Position = 10
      Increment = 1
      Wrap = False
      OnClick = SupprsGainUpDnClick
    end
    object RMSCheckBox: TCheckBox
      Left = 8
      Top = 88
      Width = 120
      Height = 17
      Caption = 'RMS Output'
      OnClick = RMSCheckBoxClick
    end
  end
  object SuppressThresholdGroup: TGroupBox
    Left = 8
    Top = 132
    Width = 196
    Height = 96
    Caption = 'Suppress Threshold'
    object LessThanSupprsLabel: TLabel
      Left = 8
      Top = 24
      Caption = 'Less than-uv'
    end
    object LessThanSupprsMemo: TMemo
      Left = 96
      Top = 20
      Width = 73
      Height = 24
      Alignment = taCenter
      Color = clBlack
      Font.Color = clLime
      ReadOnly = True
      WantReturns = False
      WordWrap = False
    end
    object DnSuppressThreshUpDn: TUpDown
      Left = 170
      Top = 20
      Width = 17
      Height = 24
      Min = 1
      Max = 5000
      Position = 100
      Increment = 1
      Wrap = False
      OnClick = DnSuppressThreshUpDnClick
    end
    object GreaterThanSupprsLabel: TLabel
      Left = 8
      Top = 60
      Caption = 'Greater than-uv'
    end
    object GreaterThanSupprsMemo: TMemo
      Left = 96
      Top = 56
      Width = 73
      Height = 24
      Alignment = taCenter
      Color = clBlack
      Font.Color = clLime
      ReadOnly = True
      WantReturns = False
      WordWrap = False
    end
    object UpSuppressThreshUpDn: TUpDown
      Left = 170
      Top = 56
      Width = 17
      Height = 24
      Min = 1
      Max = 5000
      Position = 1
      Increment = 1
      Wrap = False
      OnClick = UpSuppressThreshUpDnClick
    end
  end
  object GateThresholdGroup: TGroupBox
    Left = 8
    Top = 232
    Width = 196
    Height = 96
    Caption = 'Gate Threshold'
    object GateBandLabel: TLabel
      Left = 8
      Top = 24
      Caption = 'Band'
    end
    object GateIntervalMemo: TMemo
      Left = 96
      Top = 20
      Width = 73
      Height = 24
      Alignment = taCenter
      Color = clBlack
      Font.Color = clLime
      ReadOnly = True
      WantReturns = False
      WordWrap = False
    end
    object GateIntervalUpDown: TUpDown
      Left = 170
      Top = 20
      Width = 17
      Height = 24
      Min = 1
      Max = 2
      Position = 2
      Increment = 1
      Wrap = False
      OnClick = GateIntervalUpDownClick
    end
    object LessThanGateLabel: TLabel
      Left = 8
      Top = 60
      Caption = 'Less than-uv'
    end
    object LessThanGateMemo: TMemo
      Left = 96
      Top = 56
      Width = 73
      Height = 24
      Alignment = taCenter
      Color = clBlack
      Font.Color = clLime
      ReadOnly = True
      WantReturns = False
      WordWrap = False
    end
    object DnGateThreshUpDn: TUpDown
      Left = 170
      Top = 56
      Width = 17
      Height = 24
      Min = 1
      Max = 5000
      Position = 100
      Increment = 1
      Wrap = False
      OnClick = DnGateThreshUpDnClick
    end
  end
  object SupprsSignalLabel: TLabel
    Left = 212
    Top = 2
    Caption = 'Signal '
  end
  object SupprsSignalMemo: TMemo
    Left = 212
    Top = 16
    Width = 65
    Height = 24
    Color = clBlack
    Font.Color = clLime
    ReadOnly = True
    Alignment = taCenter
    WantReturns = False
    WordWrap = False
    Lines.Strings = (
      '0')
  end
  object SuppressGauge: TCGauge
    Left = 227
    Top = 48
    Width = 35
    Height = 272
    Kind = gkVerticalBar
    ShowText = False
    ForeColor = clYellow
    MinValue = 0
    MaxValue = 133
  end
  object GateSignalLabel: TLabel
    Left = 282
    Top = 2
    Caption = 'Gate'
  end
  object GateSignalMemo: TMemo
    Left = 282
    Top = 16
    Width = 65
    Height = 24
    Color = clBlack
    Font.Color = clLime
    ReadOnly = True
    Alignment = taCenter
    WantReturns = False
    WordWrap = False
    Lines.Strings = (
      '0')
  end
  object GateGauge: TCGauge
    Left = 297
    Top = 48
    Width = 35
    Height = 272
    Kind = gkVerticalBar
    ShowText = False
    ForeColor = clYellow
    MinValue = 0
    MaxValue = 133
  end
end
